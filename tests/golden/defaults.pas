PROGRAM defaults;
USES crt;
VAR my_var: INTEGER;
PROCEDURE Do_It(VAR x: integer); FORWARD;
PROCEDURE Do_It(var X: Integer);
BEGIN
  x := x + 1;
  WriteLn('Hello, World', X : 3);
  IF x > 0 THEN Exit ELSE x:=0
END;
FUNCTION Twice(n: Integer): Integer; FAR;
BEGIN
	Twice := n * 2;   { tab indented }
END;
BEGIN
  my_var := 0;
  Do_It(my_var);
  inherited;
END.
