var i: Integer;
begin
  i := 0;
  WriteLn(10 div i);
end.
// expect-run-error: 4:3 Division by zero
