  program Mark;
begin
x:=1;
end.
