inherited Form2: TForm2
  ClientWidth = 360
  ClientHeight = 584
  inherited Image1: TImage
    Visible = False
  end
  inherited Image3: TImage
    Visible = False
  end
  inherited Image4: TImage
    Visible = False
  end
  inherited Image5: TImage
    Visible = False
  end
  inherited Image6: TImage
    Visible = False
  end
  inherited Image7: TImage
    Visible = False
  end
  inherited Image8: TImage
    Visible = False
  end
  inherited Image9: TImage
    Visible = False
  end
  object PagePhone: TScrollBox
    Left = 0
    Top = 0
    Width = 360
    Height = 584
    Align = alClient
    BevelOuter = bvNone
    Caption = ''
    Color = 4343371
    inherited Image2: TImage
      Left = 0
      Top = 0
      Align = alTop
    end
    inherited Label1: TLabel
      Left = 48
      Top = 12
      Font.Height = -16
    end
    object FlowPhone: TFlowPanel
      Left = 0
      Top = 45
      Width = 360
      Height = 500
      Align = alTop
      AutoSize = True
      BevelOuter = bvNone
      Caption = ''
      Color = 4343371
      Spacing = 8
      inherited SpeedButton10: TSpeedButton
        Flat = False
        Width = 2000
        Height = 56
        Font.Height = -22
      end
      inherited Memo1: TMemo
        Width = 2000
        Font.Height = -16
        Reflow = True
        AutoSize = True
      end
      inherited SpeedButton1: TSpeedButton
        Flat = False
        Width = 140
        Height = 48
        Font.Height = -14
      end
      inherited SpeedButton2: TSpeedButton
        Flat = False
        Width = 140
        Height = 48
        Font.Height = -14
      end
      inherited SpeedButton3: TSpeedButton
        Flat = False
        Width = 140
        Height = 48
        Font.Height = -14
      end
      inherited SpeedButton4: TSpeedButton
        Flat = False
        Width = 140
        Height = 48
        Font.Height = -14
      end
      inherited SpeedButton5: TSpeedButton
        Flat = False
        Width = 140
        Height = 48
        Font.Height = -14
      end
      inherited SpeedButton6: TSpeedButton
        Flat = False
        Width = 148
        Height = 48
        Font.Height = -14
      end
      inherited SpeedButton9: TSpeedButton
        Flat = False
        Width = 76
        Height = 48
        Font.Height = -14
      end
      inherited SpeedButton7: TSpeedButton
        Flat = False
        Width = 220
        Height = 48
        Font.Height = -14
      end
    end
  end
end
