object Form1: TForm1
  Left = 788
  Top = 154
  BorderStyle = bsNone
  Caption = 'Зорвела'
  ClientHeight = 702
  ClientWidth = 1014
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnActivate = FormActivate
  OnDisplayChange = FormDisplayChange
  OnClose = FormClose
  OnKeyDown = FormKeyDown
  object Panel1: TPanel
    Left = 0
    Top = 661
    Width = 1014
    Height = 41
    Align = alBottom
    BevelOuter = bvNone
    Caption = ''
    Color = 921102
    TabOrder = 0
    object Label1: TLabel
      Left = 950
      Top = 8
      Anchors = [akRight, akBottom]
      Caption = '0'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = 3355443
      Font.Height = -16
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
    end
    object Label2: TLabel
      Left = 880
      Top = 8
      Anchors = [akRight, akBottom]
      Caption = '0'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = 3355443
      Font.Height = -16
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
    end
  end
  object PanelRight: TPanel
    Left = 941
    Top = 41
    Width = 73
    Height = 620
    Align = alRight
    BevelOuter = bvNone
    Caption = ''
    Color = 921102
    TabOrder = 1
  end
  object PanelLeft: TPanel
    Left = 0
    Top = 41
    Width = 161
    Height = 620
    Align = alLeft
    BevelOuter = bvNone
    Caption = ''
    Color = 921102
    TabOrder = 2
    object Image1: TImage
      Left = 0
      Top = 0
      Width = 161
      Height = 25
      Align = alTop
      Picture.Resource = 'pictures/exercise_title.bmp'
    end
    object SpeedButton2: TSpeedButton
      Left = 0
      Top = 32
      Width = 81
      Height = 22
      Caption = 'Занятие N 1'
      Flat = True
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clGray
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      OnClick = SpeedButton2Click
    end
    object SpeedButton3: TSpeedButton
      Left = 0
      Top = 64
      Width = 81
      Height = 22
      Caption = 'Занятие N 2'
      Flat = True
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clGray
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      OnClick = SpeedButton3Click
    end
    object SpeedButton4: TSpeedButton
      Left = 0
      Top = 96
      Width = 81
      Height = 22
      Caption = 'Занятие N 3'
      Flat = True
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clGray
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      OnClick = SpeedButton4Click
    end
    object SpeedButton5: TSpeedButton
      Left = 0
      Top = 128
      Width = 81
      Height = 22
      Caption = 'Занятие N 4'
      Flat = True
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clGray
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      OnClick = SpeedButton5Click
    end
    object SpeedButton6: TSpeedButton
      Left = 0
      Top = 160
      Width = 81
      Height = 22
      Caption = 'Занятие N 5'
      Flat = True
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clGray
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      OnClick = SpeedButton6Click
    end
  end
  object Panel4: TPanel
    Left = 0
    Top = 0
    Width = 1014
    Height = 41
    Align = alTop
    BevelOuter = bvNone
    Caption = ''
    Color = 921102
    TabOrder = 3
    object SpeedButton1: TSpeedButton
      Left = 949
      Top = 8
      Width = 47
      Height = 22
      Anchors = [akRight, akBottom]
      Caption = 'X'
      Flat = True
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clSilver
      Font.Height = -16
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      ParentFont = False
      OnClick = SpeedButton1Click
    end
  end
  object Panel5: TPanel
    Left = 161
    Top = 41
    Width = 780
    Height = 620
    Align = alClient
    BevelOuter = bvNone
    Caption = ''
    Color = clBlack
    Cursor = crNo
    TabOrder = 4
    object LabelTishina4: TLabel
      Left = 154
      Top = 227
      Width = 94
      Height = 29
      Alignment = taCenter
      Anchors = []
      Caption = 'Тишина'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = 3355443
      Font.Height = -24
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      Visible = False
    end
    object LabelTishina2: TLabel
      Left = 463
      Top = 227
      Width = 79
      Height = 29
      Alignment = taCenter
      Anchors = []
      Caption = 'Смысл'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = 3355443
      Font.Height = -24
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      Visible = False
    end
    object LabelTishina3: TLabel
      Left = 307
      Top = 109
      Width = 98
      Height = 29
      Alignment = taCenter
      Anchors = []
      Caption = 'Вредить'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = 3355443
      Font.Height = -24
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      Visible = False
    end
    object LabelTishina1: TLabel
      Left = 309
      Top = 328
      Width = 81
      Height = 29
      Alignment = taCenter
      Anchors = []
      Caption = 'Курить'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = 3355443
      Font.Height = -24
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      Visible = False
    end
    object Capt_life: TLabel
      Left = 48
      Top = 552
      Width = 159
      Height = 29
      Caption = 'ЖИЗНЬ ОДНА'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clWhite
      Font.Height = -24
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      Visible = False
    end
    object Capt_prinato: TLabel
      Left = 520
      Top = 512
      Width = 244
      Height = 29
      Caption = 'РЕШЕНИЕ ПРИНЯТО'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clWhite
      Font.Height = -24
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      Visible = False
    end
    object Panel6: TPanel
      Left = 225
      Top = 163
      Width = 273
      Height = 153
      Anchors = []
      BevelOuter = bvNone
      Caption = 'КУРИМ?'
      Color = clRed
      Font.Charset = RUSSIAN_CHARSET
      Font.Color = clWindowText
      Font.Height = -48
      Font.Name = 'Verdana'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 0
      Visible = False
    end
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 500
    OnTimer = Timer1Timer
  end
  object Timer2: TTimer
    Enabled = False
    Interval = 500
    OnTimer = Timer2Timer
  end
  object Timer3: TTimer
    Enabled = False
    OnTimer = Timer3Timer
  end
  object Timer4: TTimer
    Enabled = False
    OnTimer = Timer4Timer
  end
  object Timer5: TTimer
    Enabled = False
    OnTimer = Timer5Timer
  end
end
