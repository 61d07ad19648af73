type
TVariant = record
case Kind: Byte of
0: (I: Integer);
1: (R: record
A, B: Byte;
end);
end;
TObj = object(TBase)
F: Integer;
procedure M;
function G: Integer;
end;
const
C = 1;
label
L1;
begin
case C of
1: begin
end;
end;
end;
end;
end;
