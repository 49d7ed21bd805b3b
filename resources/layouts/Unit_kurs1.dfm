object FormKurs1: TFormKurs1
  Left = 230
  Top = 118
  BorderStyle = bsDialog
  Caption = 'Зорвела'
  ClientHeight = 603
  ClientWidth = 812
  Color = 4343371
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnActivate = FormActivate
  object Image2: TImage
    Left = -1
    Top = 0
    Width = 800
    Height = 45
    AutoSize = True
    Picture.Resource = 'pictures/header_strip.jpg'
  end
  object Label1: TLabel
    Left = 48
    Top = 9
    Caption = 'Зорвела v 1.1. - Упражнение 1 - Описание'
    Color = 3685183
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentColor = False
    ParentFont = False
  end
  object Memo1: TMemo
    Left = 8
    Top = 40
    Width = 785
    Height = 563
    BorderStyle = bsNone
    Color = 4343371
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Lines.Strings = (
      'Упражнение  1'
      ''
      'Этот курс закрепляет в сознании необходимость бросить курить. Он готовит вас к тому, что'
      'с сигаретой придётся расстаться, и начинает стирать страх, который испытывает каждый курильщик.'
      ''
      'Страх – неотъемлемая часть борьбы с курением, и зачастую именно он становится главным'
      'препятствием на пути к желанию бросить.'
      ''
      'Курс 1 готовит сознание к расставанию с вредной привычкой и к жизни без курения.'
      'Во время курса вы можете продолжать курить, но к его концу поймёте, что курение'
      'больше не для вас. Главная цель – жить без сигарет.'
      ''
      'Совет:'
      '1. Расскажите на нашем форуме (forum.zorvela.example), почему вы решили бросить курить.'
      'Изложив свои мысли на письме, вы отнесётесь к отказу от курения гораздо серьёзнее.'
      ''
      '2. Заведите на нашем форуме собственную тему и делитесь в ней впечатлениями со всеми.'
      'Так отсутствие никотина переносится намного легче.')
    ParentFont = False
    ReadOnly = True
    TabOrder = 0
    WordWrap = True
    ScrollBars = ssNone
  end
end
