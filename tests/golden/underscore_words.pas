program p;
var _END, _begin, a_b: integer;
procedure _case;
begin
_END := _begin + a_b;
if _END > 0 then _case;
end;
begin
_case;
end.
