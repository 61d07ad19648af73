program p;
var &begin, &End: integer;
begin
&begin := &17 + %1010;
&end:=&begin*$1F;
asm
mov %eax, @@x
@@x: movl $10, %ebx
end;
end.
