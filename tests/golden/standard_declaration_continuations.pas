unit Continued;
interface
type
    TNotify = procedure(Sender: TObject; Code: Integer)
      of object;
    TShape = record
      case Kind: Integer of
        0: (Width: Integer);
        1: (Radius: Double)
    end;
    TBox = class
      property Item[Index: Integer]: TShape
          read GetItem
          write SetItem; default;
      property Count: Integer read FCount;
    end;
var
    Table:
      array[0..1] of Integer;
function Twice(A: Integer)
  : Integer;
implementation
end.
