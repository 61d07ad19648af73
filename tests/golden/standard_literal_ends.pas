function Sign(A: Integer): Integer;
begin
if A > 0 then
Result := 1
else if A < 0 then
Result := -1
else
Result := 0;
if A = 0 then
Name := 'zero'
else
Name := '';
if A > 1 then
begin
Total := Total + 1
end;
Sum := A +
B;
end;
