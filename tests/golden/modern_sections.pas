unit Sections;
{$mode objfpc}
interface
type
TList = class
public
type
TItem = Integer;
const
Limit = 10;
class var Count: Integer;
var
FItems: array of TItem;
procedure Add(const Values: array of const);
end;
TAlias = type Integer;
resourcestring
SFailed = 'failed';
threadvar
Depth: Integer;
implementation
procedure TList.Add(const Values: array of const);
var
I: Integer;
begin
end;
initialization
TList.Count := 0;
finalization
TList.Count := 0;
end.
