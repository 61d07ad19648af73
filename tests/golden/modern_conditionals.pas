unit Conditionals;
{$mode objfpc}
interface
implementation
procedure Step(X: Integer);
begin
  {$IFDEF DEBUG}
if X > 0 then begin
  {$ELSE}
if X < 0 then begin
  {$ENDIF}
Writeln(X);
end;
end;
type
TBase = class({$IFDEF WIDE}TWide{$ELSE}TNarrow{$ENDIF})
Field: Integer;
end;
end.
