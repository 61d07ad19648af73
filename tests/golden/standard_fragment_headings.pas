function First: Integer; cdecl;
var
Shared: Integer; cvar; external;
function Second: Integer; cdecl;
const
Limit = 10;
procedure Third;
