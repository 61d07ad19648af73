program Guard;
{$mode objfpc}
uses SysUtils;
var
S: TStringList;
begin
S := TStringList.Create;
try
try
S.LoadFromFile('x');
except
on E: EInOutError do
Writeln(E.Message);
else
raise;
end;
finally
S.Free;
end;
end.
