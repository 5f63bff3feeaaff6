#pragma once

class QComboBox;

namespace tarvola {

// An editable province list: free text of at most two capitals. Its list selection is reset
// to none whenever it is about to take the focus, so the list never overwrites what is
// typed, and the text is tidied again when the focus leaves.
void makeProvincePicker(QComboBox* picker);

} // namespace tarvola
