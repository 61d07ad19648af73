program Demo;
uses Crt;
type
TPoint = record
X, Y: Integer;
end;
var
P: TPoint;
I: Integer;
procedure Show(N: Integer);
begin
if N > 0 then
begin
WriteLn(N);
end;
end;
begin
I := 0;
repeat
Inc(I);
Show(I);
until I = 3;
case I of
3: WriteLn('three');
end;
end.
