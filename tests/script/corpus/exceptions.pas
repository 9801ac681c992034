// try/except, try/finally, raise and re-raise.
procedure Fail(const msg: string);
begin
  raise Exception.Create(msg);
end;

function Safe(a, b: Integer): string;
begin
  try
    Result := IntToStr(a div b);
  except
    on E: EDivByZero do Result := 'div0';
    on E: Exception do Result := 'other';
  end;
end;

var log: string;
begin
  try
    Fail('boom');
  except
    on E: Exception do WriteLn('caught ', E.Message);   // expect: caught boom
  end;
  WriteLn(Safe(6, 3), ' ', Safe(1, 0));                  // expect: 2 div0
  log := '';
  try
    try
      log := log + 'a';
      Fail('x');
      log := log + 'never';
    finally
      log := log + 'f';
    end;
  except
    log := log + 'e';
  end;
  WriteLn(log);                                           // expect: afe
  try
    try
      StrToInt('12x');
    except
      on E: EConvertError do begin
        WriteLn('convert');                               // expect: convert
        raise;
      end;
    end;
  except
    on E: Exception do WriteLn(E.ClassName);              // expect: EConvertError
  end;
  try
    Fail('inner');
  except
    WriteLn('plain handler');                             // expect: plain handler
  end;
  log := '';
  try
    log := 'body';
    Exit;
  finally
    WriteLn(log, ' finally runs on exit');                // expect: body finally runs on exit
  end;
end.
