procedure Beep;
begin
asm
mov ax, 1
end;
{ a comment
over two lines }
end;
