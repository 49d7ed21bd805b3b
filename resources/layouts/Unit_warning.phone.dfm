inherited FormWarning: TFormWarning
  ClientWidth = 360
  ClientHeight = 584
  object PagePhone: TScrollBox
    Left = 0
    Top = 0
    Width = 360
    Height = 584
    Align = alClient
    BevelOuter = bvNone
    Caption = ''
    Color = 4343371
    object FlowPhone: TFlowPanel
      Left = 0
      Top = 0
      Width = 360
      Height = 500
      Align = alTop
      AutoSize = True
      BevelOuter = bvNone
      Caption = ''
      Color = 4343371
      Spacing = 12
      inherited Label1: TLabel
        Width = 2000
        Font.Height = -18
        WordWrap = True
      end
      inherited Memo1: TMemo
        Width = 2000
        Font.Height = -16
        Reflow = True
        AutoSize = True
      end
      inherited SpeedButton1: TSpeedButton
        Flat = False
        Width = 2000
        Height = 56
        Font.Height = -18
      end
    end
  end
end
