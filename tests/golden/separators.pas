unit Shapes;
interface
type
PShape = ^TShape;
TShape = object
X, Y: Integer;
constructor Init(AX, AY: Integer);
procedure Draw; virtual;
destructor Done; virtual;
end;
TProc = procedure(A: Integer);
function Area(S: PShape): Integer;
implementation
(**********************************************************************)
constructor TShape.Init(AX, AY: Integer);
begin
X:=AX; Y:=AY;
end;
   (*******************)
procedure TShape.Draw;
   procedure Inner;
   begin
   end;
begin
Inner;
end;
(*#####*)
destructor TShape.Done;
begin
end;
(* a comment *)
function Area(S: PShape): Integer;
begin
Area:=S^.X*S^.Y;
end;
end.
(********)
