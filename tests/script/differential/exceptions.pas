program Exceptions;
uses SysUtils;

function SafeDiv(a, b: Integer): string;
begin
  try
    Result := IntToStr(a div b);
  except
    on E: EDivByZero do Result := 'div by zero';
  end;
end;

procedure Check(n: Integer);
begin
  if n < 0 then
    raise Exception.Create('negative: ' + IntToStr(n));
  WriteLn('ok ', n);
end;

var
  log: string;
  i: Integer;
begin
  WriteLn(SafeDiv(10, 3), ' / ', SafeDiv(1, 0));
  for i := 1 downto -1 do
    try
      Check(i);
    except
      on E: Exception do WriteLn('error: ', E.Message);
    end;
  log := '';
  try
    try
      log := log + 'try ';
      raise Exception.Create('inner');
    finally
      log := log + 'finally ';
    end;
  except
    on E: Exception do log := log + 'except(' + E.Message + ')';
  end;
  WriteLn(log);
  try
    try
      StrToInt('abc');
    except
      on E: EConvertError do
      begin
        WriteLn('convert error');
        raise;
      end;
    end;
  except
    on E: Exception do WriteLn('re-raised ', E.ClassName);
  end;
  try
    raise Exception.Create('中文消息');
  except
    on E: Exception do WriteLn(E.Message, ' ', Length(E.Message));
  end;
end.
