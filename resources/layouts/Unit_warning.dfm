object FormWarning: TFormWarning
  Left = 300
  Top = 150
  BorderStyle = bsDialog
  Caption = 'Внимание: вспышки света'
  ClientHeight = 464
  ClientWidth = 560
  Color = 4343371
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon.Resource = 'icon/mainicon.ico'
  Position = poScreenCenter
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  object Label1: TLabel
    Left = 16
    Top = 12
    Caption = 'Внимание: вспышки света'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = 6737151
    Font.Height = -16
    Font.Name = 'Verdana'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Memo1: TMemo
    Left = 16
    Top = 40
    Width = 528
    Height = 376
    BorderStyle = bsNone
    Color = 4343371
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ReadOnly = True
    TabOrder = 0
    WordWrap = True
    ScrollBars = ssNone
  end
  object SpeedButton1: TSpeedButton
    Left = 16
    Top = 428
    Width = 200
    Height = 24
    Caption = 'Понятно, начать занятие'
    Flat = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    OnClick = SpeedButton1Click
  end
end
