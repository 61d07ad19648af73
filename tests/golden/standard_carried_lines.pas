procedure Carried(A,
                  B: Integer);
  var
    Total: Integer;
    begin
      Total := Compute(A,
                       B);
      Total := A +
        B;
      if (A > 0)
         and (B > 0) then
        Total := 0;
      { a comment over
          lines keeps its shape,
        moved with its first line }
{ a comment in column 0 stays }
  {$IFDEF DEBUG}
      WriteLn(Total);
  {$ENDIF}
      asm
          mov eax, 1
        @done:
      end;
    end;
