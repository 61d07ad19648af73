procedure Choose(N: Integer);
begin
case N of
1: WriteLn('one');
2, 3:
WriteLn('two or three');
4:
begin
WriteLn('four');
end;
else
WriteLn('other');
WriteLn('still other');
end;
end;
