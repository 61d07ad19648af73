procedure Guard;
begin
try
try
Work;
finally
Done;
end;
except
on E: EInOutError do
WriteLn(E.Message);
on E: Exception do
begin
Raise;
end;
end;
end;
