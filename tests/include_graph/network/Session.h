// A header of network/, which dialogs/ may not include.
#pragma once
