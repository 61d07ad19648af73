program Old;
var
I: Integer;
begin
for I := 1 to 10 do
if Odd(I) then
WriteLn(I)
else
repeat
Dec(I)
until I < 5;
end.
