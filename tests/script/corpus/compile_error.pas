// A missing semicolon is reported where the next statement starts.
var i: Integer;
begin
  i := 1
  i := 2;
end.
// expect-compile-error: 5:3 ';' expected
