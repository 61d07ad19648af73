program p;
begin
{ a brace comment with (* in it }
x:=1;
(* a paren comment with { in it *)
y:=2;
{ over two lines, (* here
and begin here }
z:=3;
end.
