unit Sections;
{$mode objfpc}
interface
type
TOuter = class(TObject)
private
type
TInner = record
X: Integer;
end;
const
Limit = 10;
var
FCount: Integer;
strict private
class var FShared: Integer;
public
type
TKind = (kOne, kTwo);
procedure Run;
property Count: Integer read FCount;
end;
TPlain = record
const
Zero = 0;
end;
implementation
end.
