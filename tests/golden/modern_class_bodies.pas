unit Shapes;
{$mode objfpc}
interface
type
TShape = class(TObject)
private
FName: string;
strict private
FSize: Integer;
public
constructor Create(const AName: string);
function Area: Double; virtual; abstract;
property Name: string read FName;
end;
TSquare = class sealed(TShape)
function Area: Double; override;
end;
IDrawable = interface ['{6B3D1F2A-0000-4000-8000-000000000001}']
procedure Draw;
end;
TPoint = record X, Y: Integer; end;
TEmpty = class(TObject) end;
TIntHelper = type helper for Integer
function Twice: Integer;
end;
TRecHelper = record helper for TPoint
function Sum: Integer;
end;
TOld = object(TBase)
procedure Run; virtual;
end;
implementation
end.
