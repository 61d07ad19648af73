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

      begin
        Outer;
        Later;
      end.
