program Compound;
var s,t:set of byte;
begin
i+=1;
i-=2;
r*=3;
r/=4;
x:=a**b;
s:=s><t;
s+=[1];
if s<>t then x:=a*-b;
writeln(i:3,'+=');
end.
