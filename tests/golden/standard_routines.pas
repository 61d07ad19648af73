program Routines;

  procedure Later; forward;
  function Puts(S: PChar): Integer; cdecl; external 'c';

  procedure Outer;
    var
      X: Integer;

        procedure Inner;
          const
            Y = 1;
            begin
              X := Y;
            end;

          begin
            Inner;
          end;

  procedure Later;
    begin
    end;

  function One: Integer; begin One := 1; end;

      begin
        Outer;
        Later;
      end.
