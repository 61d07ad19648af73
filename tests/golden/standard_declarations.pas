function First: Integer;
  function Second: Integer;
procedure Owner;
    procedure Nested;
    begin
    end;
  begin
  end;
