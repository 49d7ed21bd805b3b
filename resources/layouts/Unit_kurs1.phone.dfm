inherited FormKurs1: TFormKurs1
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
    inherited Image2: TImage
      Left = 0
      Top = 0
      Align = alTop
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
      Spacing = 12
      inherited Label1: TLabel
        Width = 2000
        Font.Height = -18
        Font.Style = [fsBold]
        WordWrap = True
        Transparent = True
      end
      inherited Memo1: TMemo
        Width = 2000
        Font.Height = -16
        Reflow = True
        AutoSize = True
      end
    end
  end
end
