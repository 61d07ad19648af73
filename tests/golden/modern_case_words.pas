unit casewords;
{$mode objfpc}
interface
type
tbox = class
private
fvalue: integer;
function read: integer;
function getitem(i: integer): integer;
public
property value: integer read fvalue write fvalue default 0;
property items[i: integer]: integer read getitem; default;
end;
procedure put(x: integer); cdecl; external 'c' name 'put';
implementation
function tbox.read: integer;
var
on, name, write: integer;
begin
try
write := 1;
except
on e: exception do
raise;
end;
result := inherited read;
if self is tbox then
exit(fvalue);
end;
end.
