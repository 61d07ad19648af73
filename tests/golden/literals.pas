program Literals;
const
Small=1e-3; Big=2.5E+10; Tiny=1.0e-20; Hex=$1E-3;
var
s: string;
begin
s:='a:=b'+'c''d';
x:=y-1; // note: a:=b, begin
if x<>y then x:=-x; { a:=b }
r:=(a+b)*c/d;
end.
This text comes after the program: begin end; procedure X;
(**********************************************************************)
  It stays exactly as it is.
