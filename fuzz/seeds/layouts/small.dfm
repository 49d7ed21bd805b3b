object F: TForm1
  Caption = #1047 + 'x'
  object P: TPanel
    Anchors = []
    object L: TLabel
      Font.Style = [fsBold]
    end
  end
  object T: TTimer
    OnTimer = Timer1Timer
  end
end
