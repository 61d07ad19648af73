program Directives;
begin
a:=1;
{-s}
b:=2;
if b>1 then
begin
c:=3;
end;
{+S}
d:=4;
   {-c}
WriteLn(a);
{+c}
WriteLn(a);
{+e}
x:=1;   {+s}
(**********************************************************************)
{ -e }
{-E}
y:=2;
{-e}
z:=3;
{ -s }
end.
