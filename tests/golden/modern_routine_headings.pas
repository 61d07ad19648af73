unit Headings;
{$mode objfpc}
interface
type
TProc = procedure(X: Integer);
TFunc = reference to function: Integer;
TCalc = class
class function Make: TCalc; static;
class operator Add(A, B: TCalc): TCalc;
procedure Run(Callback: procedure(X: Integer));
end;
operator + (A, B: TCalc) R: TCalc;
implementation
class function TCalc.Make: TCalc;
begin
Result := nil;
end;
class operator TCalc.Add(A, B: TCalc): TCalc;
begin
Result := A;
end;
procedure TCalc.Run(Callback: procedure(X: Integer));
var
P: TProc;
begin
P := nil;
end;
operator + (A, B: TCalc) R: TCalc;
begin
R := A;
end;
end.
