unit Variants;
interface
type
TShape = record
Kind: Integer;
case Integer of
0: (
  Width: Integer;
  Height: Integer);
1: (Radius: Double);
end;
TTagged = packed record
case Tag: Byte of
0: (X: Integer);
1: (Y: Word;
    Z: Word);
end;
implementation
end.
