unit Flat;
interface
procedure Outer;
var
Count: Integer;
procedure Second;
implementation
procedure Outer;
var
X: Integer;
procedure Inner;
begin
Inc(X);
end;
function Twice: Integer;
begin
Twice := 2 * X;
end;
begin
Inner;
Count := Twice;
end;
procedure Second;
begin
end;
end.
