begin
  WriteLn(Foo);
end.
// expect-compile-error: 2:11 Undeclared identifier: 'Foo'
