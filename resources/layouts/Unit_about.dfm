object FormAbout: TFormAbout
  Left = 398
  Top = 262
  BorderStyle = bsDialog
  Caption = 'About'
  ClientHeight = 237
  ClientWidth = 307
  Color = 4343371
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon.Resource = 'icon/mainicon.ico'
  Position = poDesktopCenter
  OnActivate = FormActivate
  object Panel1: TPanel
    Left = 0
    Top = 200
    Width = 307
    Height = 37
    Align = alBottom
    BevelOuter = bvNone
    Caption = ''
    Color = 4343371
    TabOrder = 0
  end
  object Memo1: TMemo
    Left = 8
    Top = 8
    Width = 289
    Height = 192
    BorderStyle = bsNone
    Color = 4343371
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Lines.Strings = (
      'Программа «Зорвела» - версия 1.1.'
      'Автор методики: команда «Зорвела»'
      'E-mail: info@zorvela.example'
      ''
      '© 2008–2026'
      ''
      'www.zorvela.example')
    ParentFont = False
    ReadOnly = True
    TabOrder = 1
    WordWrap = True
    ScrollBars = ssNone
  end
end
