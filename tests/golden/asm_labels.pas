procedure Wait;
begin
asm
@@repeat:
mov ax, @object
dec ax
jnz @@repeat
@@End:
end;
x:=1;
end;
