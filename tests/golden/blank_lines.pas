program Blanks;   
   
var x: integer;	
	
{ a comment   
    
  that goes on	 
}  
begin  
  	  
x:=1;   
asm  
  mov ax, bx   
	
end;
{-s}
y:=2;   
  
{+s}
{+e}
  z := 3;   
 	 
{-e}
end.   
  text after the end   
	
