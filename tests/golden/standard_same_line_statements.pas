procedure Load(const Name: string);
begin
if FileExists(Name) then try
List.LoadFromFile(Name);
finally
List.Free;
end;
for I := 0 to Count - 1 do with Items[I] do
begin
Check(I);
end;
for I := 0 to Count - 1 do if Odd(I) then
Inc(N);
case Kind of
1: if N > 0 then
WriteLn('some')
else
WriteLn('none');
2:
WriteLn('two');
end;
while N > 0 do repeat
Dec(N);
until N < 10;
end;
