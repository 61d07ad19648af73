program Tabs;
begin
	if a then
		b:=1
	else
  		c	:=	2;
	x:=a	+b;
	{ a comment
		kept as it stands
	}
asm
	mov	ax, bx
end;
{-s}
	left:=as it is;
{+s}
end.
