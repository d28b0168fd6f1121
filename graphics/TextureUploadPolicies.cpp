// The six native texture classes of the upload policies, made once here for every user.
#include "graphics/AlwaysLoadedTexture.h"
#include "graphics/GroupLoadingTexture.h"
#include "graphics/NativeTexture.h"
#include "graphics/ReferenceCountingTexture.h"

template class AlwaysLoadedTexture<Pow2NativeTexture>;
template class AlwaysLoadedTexture<AsIsNativeTexture>;
template class ReferenceCountingTexture<Pow2NativeTexture>;
template class ReferenceCountingTexture<AsIsNativeTexture>;
template class GroupLoadingTexture<Pow2NativeTexture>;
template class GroupLoadingTexture<AsIsNativeTexture>;
