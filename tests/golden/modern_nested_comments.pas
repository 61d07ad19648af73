{$mode objfpc}
program p;
begin
{ an outer comment { an inner one } and begin here
still the outer comment }
x:=1;
{ (* a paren opener is text here }
y:=2;
(* so do these (* an inner one *) and end here
still the outer comment *)
z:=3;
end.
