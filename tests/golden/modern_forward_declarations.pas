unit Forward;
{$mode delphi}
interface
type
TNode = class;
TNodeClass = class of TNode;
EParse = class(Exception);
EWide = class(EParse,
IUnknown);
TNode = class(TInterfacedObject,
IUnknown)
Next: TNode;
end;
TMethod = procedure(Sender: TObject) of object;
implementation
end.
