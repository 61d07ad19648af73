program Variants;
{$mode objfpc}
type
TValue = record
Kind: Byte;
case Integer of
0: (I: Integer);
1: (D: Double;
case Boolean of
True: (B: Byte));
end;
var
V: TValue;
begin
case V.Kind of
0: V.I := 1;
end;
end.
