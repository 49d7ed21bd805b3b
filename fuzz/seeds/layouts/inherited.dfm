inherited F: TFormKurs1
  inherited L: TLabel
    Caption = 'a'
  end
end
