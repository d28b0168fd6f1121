// Definition of the data folder; start-up chooses its value.
#include "core/DataFolder.h"

namespace Core {

std::string dataFolder;
bool isDataFolderChosen = true;
bool isDataFolderWritable = true;

}  // namespace Core
