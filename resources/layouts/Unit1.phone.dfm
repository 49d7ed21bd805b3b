inherited Form1: TForm1
  ClientWidth = 360
  ClientHeight = 640
  inherited Panel1: TPanel
    Top = 599
    Width = 360
    inherited Label1: TLabel
      Left = 300
      Top = 10
      Font.Color = clGray
      Font.Height = -18
    end
    inherited Label2: TLabel
      Left = 236
      Top = 10
      Font.Color = clGray
      Font.Height = -18
    end
  end
  inherited PanelRight: TPanel
    Width = 8
  end
  inherited PanelLeft: TPanel
    Top = 56
    Width = 360
    Height = 145
    Align = alTop
    AutoSize = True
    object FlowPhone: TFlowPanel
      Left = 0
      Top = 25
      Width = 360
      Height = 120
      Align = alTop
      AutoSize = True
      BevelOuter = bvNone
      Caption = ''
      Color = 921102
      Spacing = 8
      inherited SpeedButton2: TSpeedButton
        Flat = False
        Width = 96
        Height = 48
        Font.Height = -14
      end
      inherited SpeedButton3: TSpeedButton
        Flat = False
        Width = 96
        Height = 48
        Font.Height = -14
      end
      inherited SpeedButton4: TSpeedButton
        Flat = False
        Width = 96
        Height = 48
        Font.Height = -14
      end
      inherited SpeedButton5: TSpeedButton
        Flat = False
        Width = 96
        Height = 48
        Font.Height = -14
      end
      inherited SpeedButton6: TSpeedButton
        Flat = False
        Width = 96
        Height = 48
        Font.Height = -14
      end
    end
  end
  inherited Panel4: TPanel
    Width = 360
    Height = 56
    inherited SpeedButton1: TSpeedButton
      Left = 296
      Top = 4
      Width = 56
      Height = 48
      Anchors = [akTop, akRight]
    end
  end
end
