/* The browser edition's table of libxmp's module loaders, in place of libxmp's own format.c: the
 * edition plays one ProTracker module, so only the loaders of that family are linked (the
 * 31-sample "M.K." modules and their kin, and the 15-sample Soundtracker ones), and neither
 * ProWizard's converters nor the depackers. The window links the system's libxmp with them all. */
#include "format.h"

extern const struct format_loader libxmp_loader_mod;
extern const struct format_loader libxmp_loader_flt;
extern const struct format_loader libxmp_loader_st;

const struct format_loader *const format_loaders[] = {
	&libxmp_loader_mod,
	&libxmp_loader_flt,
	&libxmp_loader_st,
	NULL
};

const char *const *format_list(void)
{
	static const char *names[4];
	int i;
	if (names[0] == NULL)
		for (i = 0; format_loaders[i] != NULL; i++)
			names[i] = format_loaders[i]->name;
	return names;
}
