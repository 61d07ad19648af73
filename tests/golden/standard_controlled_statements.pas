procedure Decide(A, B: Integer);
begin
if A > 0 then
WriteLn('positive')
else if A < 0 then
WriteLn('negative')
else
if B > 0 then
WriteLn('b')
else
WriteLn('zero');
while A > 0 do
begin
Dec(A);
end;
for B := 1 to 3 do
with Rec do
if B = 2 then
begin
WriteLn(B);
end
else
Inc(A);
if A = 1 then
if B = 2 then
WriteLn
else
WriteLn('inner else');
WriteLn('after');
end;
