{ The unit's opening comment
  stays where its author put it }
   unit Shapes;

     interface

   uses
      SysUtils,
          Classes;

   type
      TShape = class(TObject)
         private
            FName: string;
         public
            procedure Draw; virtual;
      end;

   const
      Sides = 4;

   procedure Show(const S: TShape);

       implementation

   // Draws nothing yet.
   procedure TShape.Draw;
      begin
      end;

   procedure Show(const S: TShape);
      begin
         S.Draw;
      end;

   initialization
      Show(nil);
   end.
