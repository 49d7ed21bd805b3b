object Form2: TForm2
  Left = 192
  Top = 114
  BorderStyle = bsDialog
  Caption = 'Зорвела'
  ClientHeight = 606
  ClientWidth = 805
  Color = 4343371
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnCreate = FormCreate
  object Image1: TImage
    Left = 753
    Top = 45
    Width = 47
    Height = 555
    AutoSize = True
    Picture.Resource = 'pictures/right_strip.jpg'
  end
  object Image2: TImage
    Left = 0
    Top = 0
    Width = 800
    Height = 45
    AutoSize = True
    Picture.Resource = 'pictures/header_strip.jpg'
  end
  object Image3: TImage
    Left = 688
    Top = 490
    Width = 66
    Height = 110
    AutoSize = True
    Picture.Resource = 'pictures/corner_sign.jpg'
  end
  object Image4: TImage
    Left = 1
    Top = 266
    Width = 131
    Height = 301
    AutoSize = True
    Picture.Resource = 'pictures/left_column_logo.jpg'
  end
  object Image5: TImage
    Left = 1
    Top = 571
    Width = 687
    Height = 29
    AutoSize = True
    Picture.Resource = 'pictures/bottom_band.jpg'
  end
  object Image6: TImage
    Left = 1
    Top = 567
    Width = 687
    Height = 4
    AutoSize = True
    Picture.Resource = 'pictures/bottom_line.jpg'
  end
  object Image7: TImage
    Left = 132
    Top = 45
    Width = 15
    Height = 522
    AutoSize = True
    Picture.Resource = 'pictures/divider.jpg'
  end
  object Image8: TImage
    Left = 147
    Top = 490
    Width = 541
    Height = 77
    AutoSize = True
    Picture.Resource = 'pictures/text_panel.jpg'
  end
  object Image9: TImage
    Left = 1
    Top = 45
    Width = 131
    Height = 221
    AutoSize = True
    Picture.Resource = 'pictures/left_column_top.jpg'
  end
  object Label1: TLabel
    Left = 48
    Top = 9
    Caption = 'Зорвела v 1.1.'
    Color = 3685183
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentColor = False
    ParentFont = False
  end
  object SpeedButton1: TSpeedButton
    Left = 0
    Top = 56
    Width = 137
    Height = 20
    Caption = 'Курс 1 - описание'
    Flat = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    OnClick = SpeedButton1Click
  end
  object SpeedButton2: TSpeedButton
    Left = 0
    Top = 88
    Width = 137
    Height = 20
    Caption = 'Курс 2 - описание'
    Flat = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    OnClick = SpeedButton2Click
  end
  object SpeedButton3: TSpeedButton
    Left = 0
    Top = 120
    Width = 137
    Height = 20
    Caption = 'Курс 3 - описание'
    Flat = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    OnClick = SpeedButton3Click
  end
  object SpeedButton4: TSpeedButton
    Left = 0
    Top = 152
    Width = 137
    Height = 20
    Caption = 'Курс 4 - описание'
    Flat = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    OnClick = SpeedButton4Click
  end
  object SpeedButton5: TSpeedButton
    Left = 0
    Top = 184
    Width = 137
    Height = 20
    Caption = 'Курс 5 - описание'
    Flat = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    OnClick = SpeedButton5Click
  end
  object SpeedButton6: TSpeedButton
    Left = 328
    Top = 8
    Width = 129
    Height = 20
    Caption = 'Описание программы'
    Flat = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    OnClick = SpeedButton6Click
  end
  object SpeedButton7: TSpeedButton
    Left = 456
    Top = 8
    Width = 169
    Height = 20
    Caption = 'Инструкция по использованию'
    Flat = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    OnClick = SpeedButton7Click
  end
  object SpeedButton9: TSpeedButton
    Left = 680
    Top = 8
    Width = 49
    Height = 20
    Caption = 'About'
    Flat = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    OnClick = SpeedButton9Click
  end
  object SpeedButton10: TSpeedButton
    Left = 24
    Top = 244
    Width = 105
    Height = 20
    Caption = 'Старт'
    Flat = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clRed
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    OnClick = SpeedButton10Click
  end
  object Memo1: TMemo
    Left = 152
    Top = 48
    Width = 585
    Height = 433
    BorderStyle = bsNone
    Color = 4343371
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Lines.Strings = (
      'Программа «Зорвела» с помощью особых сочетаний цветов и частот цветовой'
      'пульсации снимает психологическую привязанность к курению.'
      'Самое трудное в отказе от курения – не никотиновая зависимость, а привычка.'
      'Вспомните, в какие минуты рука сама тянется к сигарете. Когда вы курите?'
      ''
      '- По дороге на работу'
      '- В машине, в пробке'
      '- В стрессовых ситуациях'
      '- После еды и до еды'
      ''
      'Этот список может быть длинным, но проблема у всех одна: чем заполнить'
      'освободившееся время и как отучиться тянуться за сигаретой'
      'в стрессовых ситуациях.'
      ''
      'Вспомните: вы ведь не всегда курили. Когда-то вы прекрасно обходились'
      'без сигарет – так зачем же они нужны вам сейчас?'
      ''
      'Ответ прост – привычка.'
      ''
      'Суть программы «Зорвела» – стереть из сознания само представление о том,'
      'что та или иная ситуация требует сигареты.'
      'Программа избавляет от привычки тянуться в карман за пачкой сигарет:'
      'вы начинаете воспринимать любую ситуацию так, как её воспринимает некурящий.'
      ''
      'Есть событие и есть реакция на него, и в этой реакции нет места курению.')
    ParentFont = False
    ReadOnly = True
    TabOrder = 0
    WordWrap = True
    ScrollBars = ssNone
  end
end
