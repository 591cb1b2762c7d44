#pragma once

#include <QIcon>
#include <QPixmap>

namespace termalis {

// The start picture "branco", 600 x 475: a faint psychrometric chart under
// the program's name.
QPixmap StartPicture();

// The program's icon "PMV".
QIcon ProgramIcon();

}  // namespace termalis
